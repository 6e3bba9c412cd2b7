<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AcquisitionEngine</name>
    <message>
        <source>Clavier=</source>
        <translation>Keyboard=</translation>
    </message>
    <message>
        <source>Clavier : </source>
        <translation>Keyboard: </translation>
    </message>
    <message>
        <source>Problème voie série Burette</source>
        <translation>Burette serial port problem</translation>
    </message>
    <message>
        <source>Données non stables</source>
        <translation>Readings not stable</translation>
    </message>
    <message>
        <source>Données stables</source>
        <translation>Readings stable</translation>
    </message>
    <message>
        <source>Dosage par burette non disponible</source>
        <translation>Titration with the burette not available</translation>
    </message>
</context>
<context>
    <name>ChannelTable</name>
    <message>
        <source>voie %1 (USB)</source>
        <translation>channel %1 (USB)</translation>
    </message>
</context>
<context>
    <name>ClientCurvalis</name>
    <message>
        <source>Impossible de lancer Curvalis</source>
        <translation>Cannot start Curvalis</translation>
    </message>
    <message>
        <source>Transfert non exécuté</source>
        <translation>Transfer not done</translation>
    </message>
</context>
<context>
    <name>ConfigFile</name>
    <message>
        <source>Erreur écriture %1</source>
        <translation>Error writing %1</translation>
    </message>
</context>
<context>
    <name>DeviceCatalogue</name>
    <message>
        <source>Impossible : %1 non trouvé (aucun appareil dans la section [Index])</source>
        <translation>Cannot go on: %1 not found (no instrument in the [Index] section)</translation>
    </message>
</context>
<context>
    <name>DeviceEditorRules</name>
    <message>
        <source>&apos;%1&apos; n&apos;est pas un nombre entier valide</source>
        <translation>&apos;%1&apos; is not a valid whole number</translation>
    </message>
    <message>
        <source>Ordre pour obtenir les données</source>
        <translation>Command to get the data</translation>
    </message>
    <message>
        <source>Texte après les données</source>
        <translation>Text after the data</translation>
    </message>
    <message>
        <source>Autre texte après les données</source>
        <translation>Other text after the data</translation>
    </message>
    <message>
        <source>Texte avant les données</source>
        <translation>Text before the data</translation>
    </message>
    <message>
        <source>Autre texte avant les données</source>
        <translation>Other text before the data</translation>
    </message>
    <message>
        <source>Envoi de : </source>
        <translation>Sending: </translation>
    </message>
    <message>
        <source>Réception de : </source>
        <translation>Receiving: </translation>
    </message>
</context>
<context>
    <name>DeviceTestLog</name>
    <message>
        <source>Envoi de :</source>
        <translation>Sending:</translation>
    </message>
    <message>
        <source>Attente de %1ms</source>
        <translation>Waiting %1 ms</translation>
    </message>
    <message>
        <source>Valeur en dehors de l&apos;intervalle prévu (%1 .. %2)</source>
        <translation>Value outside the expected range (%1 .. %2)</translation>
    </message>
    <message>
        <source>Valeur lue : </source>
        <translation>Value read: </translation>
    </message>
    <message>
        <source>Chaine reçue :</source>
        <translation>String received:</translation>
    </message>
</context>
<context>
    <name>EquivalenceMessage</name>
    <message>
        <source>Fin du dosage : </source>
        <translation>End of titration: </translation>
    </message>
    <message>
        <source>pas d&apos;équivalence trouvée</source>
        <translation>no equivalence point found</translation>
    </message>
    <message>
        <source>équivalence vers </source>
        <translation>equivalence point near </translation>
    </message>
    <message>
        <source>équivalences vers </source>
        <translation>equivalence points near </translation>
    </message>
    <message>
        <source> et </source>
        <translation> and </translation>
    </message>
</context>
<context>
    <name>FileIo</name>
    <message>
        <source>Erreur d&apos;écriture de %1 (%2)</source>
        <translation>Error writing %1 (%2)</translation>
    </message>
</context>
<context>
    <name>LocalLink</name>
    <message>
        <source>nom de service invalide « </source>
        <translation>invalid service name « </translation>
    </message>
    <message>
        <source>le chemin « </source>
        <translation>the path « </translation>
    </message>
    <message>
        <source> » est trop long pour une socket</source>
        <translation> » is too long for a socket</translation>
    </message>
    <message>
        <source>le service « </source>
        <translation>the service « </translation>
    </message>
    <message>
        <source> » est en cours d&apos;ouverture par un autre programme</source>
        <translation> » is being opened by another program</translation>
    </message>
    <message>
        <source> » est déjà servi par un autre programme</source>
        <translation> » is already served by another program</translation>
    </message>
    <message>
        <source> » n&apos;est pas une socket de la liaison</source>
        <translation> » is not a socket of the link</translation>
    </message>
    <message>
        <source>l&apos;ancienne socket « </source>
        <translation>the old socket « </translation>
    </message>
    <message>
        <source> » ne peut pas être retirée</source>
        <translation> » cannot be removed</translation>
    </message>
    <message>
        <source>le dossier </source>
        <translation>the folder </translation>
    </message>
    <message>
        <source> ne peut pas être créé : </source>
        <translation> cannot be created: </translation>
    </message>
    <message>
        <source> est inaccessible : </source>
        <translation> cannot be reached: </translation>
    </message>
    <message>
        <source> n&apos;est pas un dossier</source>
        <translation> is not a folder</translation>
    </message>
    <message>
        <source> appartient à un autre utilisateur</source>
        <translation> belongs to another user</translation>
    </message>
    <message>
        <source> n&apos;est pas privé et ses droits ne peuvent pas être changés</source>
        <translation> is not private and its permissions cannot be changed</translation>
    </message>
    <message>
        <source>aucun dossier personnel (HOME) pour la liaison</source>
        <translation>no home folder (HOME) for the link</translation>
    </message>
    <message>
        <source> ne peut pas être créé</source>
        <translation> cannot be created</translation>
    </message>
    <message>
        <source>socket « </source>
        <translation>socket « </translation>
    </message>
    <message>
        <source>création impossible</source>
        <translation>cannot be created</translation>
    </message>
    <message>
        <source>nom indisponible</source>
        <translation>name unavailable</translation>
    </message>
    <message>
        <source>écoute impossible</source>
        <translation>cannot listen</translation>
    </message>
</context>
<context>
    <name>OrigalysDetection</name>
    <message>
        <source>Ajout conductimètre OCD218</source>
        <translation>OCD218 conductivity meter added</translation>
    </message>
    <message>
        <source>Ajout pHmètre OPH218</source>
        <translation>OPH218 pH meter added</translation>
    </message>
    <message>
        <source>Ajout voltmètre OPH218</source>
        <translation>OPH218 voltmeter added</translation>
    </message>
</context>
<context>
    <name>OrigalysTestExchange</name>
    <message>
        <source>Appareil %1 ; %2 non trouvé</source>
        <translation>Instrument %1 ; %2 not found</translation>
    </message>
</context>
<context>
    <name>PollingCycle</name>
    <message>
        <source>Pas de réponse</source>
        <translation>No reply</translation>
    </message>
    <message>
        <source>%1 valeur correcte ?</source>
        <translation>%1: is this value correct?</translation>
    </message>
    <message>
        <source>Ne plus poser la question ?</source>
        <translation>Stop asking this question?</translation>
    </message>
</context>
<context>
    <name>PortPool</name>
    <message>
        <source>Voie série non initialisée</source>
        <translation>Serial port not initialised</translation>
    </message>
    <message>
        <source>Voie série inexistante</source>
        <translation>No such serial port</translation>
    </message>
</context>
<context>
    <name>Recorder</name>
    <message>
        <source>Pour enregistrer la valeur entrée au clavier, valider par la touche entrée</source>
        <translation>To record the value typed on the keyboard, press the Enter key</translation>
    </message>
    <message>
        <source>Suppression de toutes les données</source>
        <translation>Deleting all the data</translation>
    </message>
    <message>
        <source>Nombre mal écrit</source>
        <translation>Badly written number</translation>
    </message>
    <message>
        <source>Toutes les voies en pause : </source>
        <translation>All channels paused: </translation>
    </message>
    <message>
        <source>%1 &gt; maxi=%2<byte value="xd"/>
Vous confirmez ?</source>
        <translation>%1 &gt; max=%2<byte value="xd"/>
Do you confirm?</translation>
    </message>
    <message>
        <source>%1 &lt; mini=%2<byte value="xd"/>
Vous confirmez ?</source>
        <translation>%1 &lt; min=%2<byte value="xd"/>
Do you confirm?</translation>
    </message>
</context>
<context>
    <name>ShellServices</name>
    <message>
        <source>Impossible d&apos;accéder à %1</source>
        <translation>Cannot open %1</translation>
    </message>
</context>
<context>
    <name>TAppareilOrigalys</name>
    <message>
        <source>%1 ; %2 non connecté</source>
        <translation>%1 ; %2 not connected</translation>
    </message>
</context>
<context>
    <name>TburetteRS232</name>
    <message>
        <source>Burette Schott Titronic non trouvée</source>
        <translation>Schott Titronic burette not found</translation>
    </message>
    <message>
        <source>Burette occupée (busy) ?</source>
        <translation>Burette busy?</translation>
    </message>
</context>
<context>
    <name>TimeOfDayText</name>
    <message>
        <source>&apos;%1&apos; n&apos;est pas une heure correcte</source>
        <translation>&apos;%1&apos; is not a valid time</translation>
    </message>
</context>
<context>
    <name>TitrationPace</name>
    <message>
        <source> sur </source>
        <translation> of </translation>
    </message>
    <message>
        <source>, fin imminente</source>
        <translation>, about to end</translation>
    </message>
    <message>
        <source>, fin dans %1 environ</source>
        <translation>, ends in about %1</translation>
    </message>
</context>
<context>
    <name>acq::ChannelPanel</name>
    <message>
        <source>cliquer pour modifier la grandeur à mesurer</source>
        <translation>click to change the quantity to measure</translation>
    </message>
    <message>
        <source>Pas de réponse</source>
        <translation>No reply</translation>
    </message>
</context>
<context>
    <name>acq::FieldRefusal</name>
    <message>
        <source>Champ « %1 » : %2</source>
        <translation>Field “%1”: %2</translation>
    </message>
    <message>
        <source>Onglet « %1 », champ « %2 » : %3</source>
        <translation>Tab “%1”, field “%2”: %3</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre.</source>
        <translation>“%1” is not a number.</translation>
    </message>
    <message>
        <source>il ne peut pas être vide.</source>
        <translation>it cannot be empty.</translation>
    </message>
    <message>
        <source>la valeur doit être supérieure à 0.</source>
        <translation>the value must be above 0.</translation>
    </message>
    <message>
        <source>la valeur doit être supérieure à celle du champ « %1 ».</source>
        <translation>the value must be above that of the field “%1”.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre entier compris entre %2 et %3.</source>
        <translation>“%1” is not a whole number from %2 to %3.</translation>
    </message>
</context>
<context>
    <name>acq::HelpWindow</name>
    <message>
        <source>Aide d&apos;Acquilab</source>
        <translation>Acquilab Help</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Sommaire</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Rechercher : </source>
        <translation>Search: </translation>
    </message>
    <message>
        <source>Ouvrir dans le navigateur</source>
        <translation>Open in the web browser</translation>
    </message>
    <message>
        <source>  « %1 » introuvable</source>
        <translation>  « %1 » not found</translation>
    </message>
</context>
<context>
    <name>acq::MultimeterView</name>
    <message>
        <source>Pas de réponse</source>
        <translation>No reply</translation>
    </message>
</context>
<context>
    <name>acq::PortChoice</name>
    <message>
        <source>Voie série</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Attention : aucune voie série trouvée</source>
        <translation>Warning: no serial port found</translation>
    </message>
</context>
<context>
    <name>acq::QtSerialPort</name>
    <message>
        <source>Le port %1 n&apos;existe pas</source>
        <translation>Port %1 does not exist</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le port %1 (%2) : %3</source>
        <translation>Cannot open port %1 (%2): %3</translation>
    </message>
    <message>
        <source>Le port %1 n&apos;est pas ouvert</source>
        <translation>Port %1 is not open</translation>
    </message>
    <message>
        <source>Écriture impossible sur le port %1 : %2</source>
        <translation>Cannot write to port %1: %2</translation>
    </message>
    <message>
        <source>Appareil perdu sur le port %1 (%2) : %3</source>
        <translation>Instrument lost on port %1 (%2): %3</translation>
    </message>
    <message>
        <source>Appareil retrouvé sur le port %1 (%2)</source>
        <translation>Instrument found again on port %1 (%2)</translation>
    </message>
</context>
<context>
    <name>acq::TAboutBox</name>
    <message>
        <source>A propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Acquisition avec appareils à sortie RS232/USB</source>
        <translation>Data acquisition from RS232/USB instruments</translation>
    </message>
    <message>
        <source>Version 3.31 du 04/04/2025</source>
        <translation>Version 3.31 of 4 April 2025</translation>
    </message>
    <message>
        <source>Version à jour</source>
        <translation>Latest version</translation>
    </message>
    <message>
        <source>Liste Curvalis</source>
        <translation>Curvalis list</translation>
    </message>
    <message>
        <source>Site auteur</source>
        <translation>Author&apos;s site</translation>
    </message>
</context>
<context>
    <name>acq::TBalayageDlg</name>
    <message>
        <source>Problème voie série Burette</source>
        <translation>Burette serial port problem</translation>
    </message>
    <message>
        <source>Mode d&apos;acquisition</source>
        <translation>Acquisition mode</translation>
    </message>
    <message>
        <source>Balayage temporel</source>
        <translation>Time scan</translation>
    </message>
    <message>
        <source>Frappe de la barre d&apos;espace</source>
        <translation>Space bar</translation>
    </message>
    <message>
        <source>à chaque envoi de l&apos;appareil</source>
        <translation>Each time the instrument sends</translation>
    </message>
    <message>
        <source>Entrée clavier</source>
        <translation>Keyboard entry</translation>
    </message>
    <message>
        <source>Burette Schott Titronic</source>
        <translation>Schott Titronic burette</translation>
    </message>
    <message>
        <source>Sauvegarde du dialogue ordinateur-appareil dans des fichiers .TRC et .LOG</source>
        <translation>Save the computer-instrument exchanges in .TRC and .LOG files</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Balayage</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Abscisse</source>
        <translation>x-axis</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Appareil</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Standard </source>
        <translation>Standard </translation>
    </message>
    <message>
        <source>Asterisque</source>
        <translation>Asterisk</translation>
    </message>
    <message>
        <source>Exclamation</source>
        <translation>Exclamation</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Defaut</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Bip</source>
        <translation>Beep</translation>
    </message>
    <message>
        <source>Bip :</source>
        <translation>Beep:</translation>
    </message>
    <message>
        <source>Grandeur  physique</source>
        <translation>Physical quantity</translation>
    </message>
    <message>
        <source>&amp;Nom</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>&amp;Unité</source>
        <translation>&amp;Unit</translation>
    </message>
    <message>
        <source>Mini</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Maxi</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Voie série burette Titronic</source>
        <translation>Titronic burette serial port</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Port Com de la burette non testé</source>
        <translation>Burette COM port not tested</translation>
    </message>
    <message>
        <source>Configuration du dosage</source>
        <translation>Titration settings</translation>
    </message>
    <message>
        <source>Réglage des paramètres du dosage (sensibilité ...) </source>
        <translation>Titration settings (sensitivity...) </translation>
    </message>
    <message>
        <source>Pas de voie série sélectionnée</source>
        <translation>No serial port selected</translation>
    </message>
    <message>
        <source>Chaque frappe de la barre d&apos;espace enregistre un point. On peut aussi cliquer sur le bouton &quot;Acquérir&quot; de la fenêtre principale.</source>
        <translation>Each press of the space bar records a point. You can also click the &quot;Acquire&quot; button of the main window.</translation>
    </message>
    <message>
        <source>Attention, l&apos;appareil doit envoyer de lui-même des données,
soit en continu, soit par frappe d&apos;une touche de celui-ci</source>
        <translation>Warning: the instrument must send data by itself,
either continuously or when one of its keys is pressed</translation>
    </message>
</context>
<context>
    <name>acq::TBuretteRS232Dlg</name>
    <message>
        <source>Configuration de la burette Titronic</source>
        <translation>Titronic burette settings</translation>
    </message>
    <message>
        <source>Symbole du volume</source>
        <translation>Volume symbol</translation>
    </message>
    <message>
        <source>Unité de volume : mL</source>
        <translation>Volume unit: mL</translation>
    </message>
    <message>
        <source>Incrément de volume constant</source>
        <translation>Constant volume step</translation>
    </message>
    <message>
        <source>Incrément de volume</source>
        <translation>Volume step</translation>
    </message>
    <message>
        <source>&amp;Abandon</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Sensibilité</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>Incrément minimal de volume</source>
        <translation>Smallest volume step</translation>
    </message>
    <message>
        <source>Incrément maximal de volume</source>
        <translation>Largest volume step</translation>
    </message>
    <message>
        <source>Ecart maxi entre deux ajouts = </source>
        <translation>Largest change between two additions = </translation>
    </message>
    <message>
        <source>Stabilisation</source>
        <translation>Stabilisation</translation>
    </message>
    <message>
        <source>Durée minimale d&apos;attente de stabilisation</source>
        <translation>Shortest wait for a stable reading</translation>
    </message>
    <message>
        <source>Durée maximale d&apos;attente de stabilisation</source>
        <translation>Longest wait for a stable reading</translation>
    </message>
    <message>
        <source>(Δx / Δt)max  pour l&apos;enregistrement de la mesure (t en secondes)</source>
        <translation>(Δx / Δt)max  for the reading to be recorded (t in seconds)</translation>
    </message>
    <message>
        <source>Ecart maxi entre deux ajouts</source>
        <translation>Largest change between two additions</translation>
    </message>
    <message>
        <source>(Δx / Δt)max</source>
        <translation>(Δx / Δt)max</translation>
    </message>
    <message>
        <source>Courbe</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>Dynamique</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>Courbe : chaque ajout est lu sur la courbe ajustée aux derniers points.
Dynamique : chaque ajout est réglé sur la variation produite par le précédent, la mesure est prise dès qu&apos;elle ne dérive plus.</source>
        <translation>Curve: each addition is read from the curve fitted to the last points.
Dynamic: each addition is set from the change the previous one produced, and the reading is taken as soon as it no longer drifts.</translation>
    </message>
    <message>
        <source>Dosage</source>
        <translation>Titration</translation>
    </message>
</context>
<context>
    <name>acq::TCfgAppDlg</name>
    <message>
        <source>Configuration un appareil à sortie RS232</source>
        <translation>RS232 instrument settings</translation>
    </message>
    <message>
        <source>Grandeur</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Unité</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Mini</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Maxi</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Eliminer hors mini..maxi</source>
        <translation>Discard outside min..max</translation>
    </message>
    <message>
        <source>Suppression des valeurs en dehors de mini..maxi</source>
        <translation>Values outside min..max are discarded</translation>
    </message>
    <message>
        <source>Voie série:</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Abandon</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&amp;Initialiser</source>
        <translation>&amp;Initialise</translation>
    </message>
    <message>
        <source>&amp;Libérer</source>
        <translation>&amp;Release</translation>
    </message>
    <message>
        <source>&amp;Pilotage</source>
        <translation>&amp;Control</translation>
    </message>
    <message>
        <source>Voie série</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Calibre</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Pertes des données courantes ?</source>
        <translation>Lose the current data?</translation>
    </message>
</context>
<context>
    <name>acq::TChoixAppDlg</name>
    <message>
        <source>1er appareil</source>
        <translation>Instrument 1</translation>
    </message>
    <message>
        <source>Choisir un appareil en déroulant la liste</source>
        <translation>Choose an instrument from the list</translation>
    </message>
    <message>
        <source>Sélection des appareils à sortie RS232</source>
        <translation>Choose RS232 instruments</translation>
    </message>
    <message>
        <source>Type de grandeur à mesurer</source>
        <translation>Quantity to measure</translation>
    </message>
    <message>
        <source>Appareil à ajouter</source>
        <translation>Instrument to add</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Appareils récemment utilisés</source>
        <translation>Recently used instruments</translation>
    </message>
    <message>
        <source>Pas d&apos;appareil sélectionné !</source>
        <translation>No instrument selected!</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Voie série</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Deux appareils identiques ?</source>
        <translation>Two identical instruments?</translation>
    </message>
    <message>
        <source>2ème appareil</source>
        <translation>Instrument 2</translation>
    </message>
    <message>
        <source>3ème appareil</source>
        <translation>Instrument 3</translation>
    </message>
    <message>
        <source>4ème appareil</source>
        <translation>Instrument 4</translation>
    </message>
    <message>
        <source>5ème appareil</source>
        <translation>Instrument 5</translation>
    </message>
    <message>
        <source>6ème appareil</source>
        <translation>Instrument 6</translation>
    </message>
    <message>
        <source>7ème appareil</source>
        <translation>Instrument 7</translation>
    </message>
    <message>
        <source>8ème appareil</source>
        <translation>Instrument 8</translation>
    </message>
    <message>
        <source>9ème appareil</source>
        <translation>Instrument 9</translation>
    </message>
</context>
<context>
    <name>acq::TChoixCfgAppDlg</name>
    <message>
        <source>Ajout d&apos;un appareil à sortie RS232 à partir d&apos;un fichier</source>
        <translation>Add an RS232 instrument from a file</translation>
    </message>
    <message>
        <source>Type de grandeur à mesurer</source>
        <translation>Quantity to measure</translation>
    </message>
    <message>
        <source>Appareil</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Ouvrir un fichier</source>
        <translation>Open a file</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fichier appareils (*.ini)</source>
        <translation>Instrument file (*.ini)</translation>
    </message>
    <message>
        <source>Fichier appareils (*.txt)</source>
        <translation>Instrument file (*.txt)</translation>
    </message>
</context>
<context>
    <name>acq::TChoixConfigDlg</name>
    <message>
        <source>Configuration d&apos;appareils RS232</source>
        <translation>RS232 instruments</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Ajouter (manuel)</source>
        <translation>Add (manually)</translation>
    </message>
    <message>
        <source>Ajouter (fichier)</source>
        <translation>Add (from file)</translation>
    </message>
    <message>
        <source>Ajouter la config. d&apos;un appareil se trouvant dans un fichier</source>
        <translation>Add the settings of an instrument stored in a file</translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Voir / Modifier</source>
        <translation>&amp;View / Edit</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Burette RS232</source>
        <translation>RS232 burette</translation>
    </message>
    <message>
        <source>Liste app. récents</source>
        <translation>Recent instruments</translation>
    </message>
    <message>
        <source>Afficher la liste des appareils récemment utilisés</source>
        <translation>Show the list of recently used instruments</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Suppression de </source>
        <translation>Delete </translation>
    </message>
    <message>
        <source>Sauvegarde des modifications</source>
        <translation>Save the changes</translation>
    </message>
</context>
<context>
    <name>acq::TChoixGrandeurDlg</name>
    <message>
        <source>Choix pHmètre/voltmètre</source>
        <translation>pH meter or voltmeter</translation>
    </message>
    <message>
        <source>Mesure de pH</source>
        <translation>pH measurement</translation>
    </message>
    <message>
        <source>Mesure de potentiel</source>
        <translation>Potential measurement</translation>
    </message>
</context>
<context>
    <name>acq::TCinetiqueMain</name>
    <message>
        <source>Acquisition par appareils à sortie RS232</source>
        <translation>Data acquisition from RS232 instruments</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Ajouter appareil </source>
        <translation>Add instrument </translation>
    </message>
    <message>
        <source>Mode acquisition</source>
        <translation>Acquisition mode</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>A propos ...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Acquérir</source>
        <translation>Acquire</translation>
    </message>
    <message>
        <source>Repère</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>Défaire</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>RàZ</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Multimètre</source>
        <translation>Multimeter</translation>
    </message>
    <message>
        <source>Dosage</source>
        <translation>Titration</translation>
    </message>
    <message>
        <source>Envoyer les données vers Curvalis</source>
        <translation>Send the data to Curvalis</translation>
    </message>
    <message>
        <source>Copier les données dans le presse papiers</source>
        <translation>Copy the data to the clipboard</translation>
    </message>
    <message>
        <source>Réglage des paramètres du dosage (sensibilité ...) </source>
        <translation>Titration settings (sensitivity...) </translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Ajuster les axes aux points et aux valeurs actuelles</source>
        <translation>Fit the axes to the points and the current values</translation>
    </message>
    <message>
        <source>Durée </source>
        <translation>Duration </translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Enregistre nouveau fichier</source>
        <translation>Save as new file</translation>
    </message>
    <message>
        <source>Enregistre nouvelle page</source>
        <translation>Save as new page</translation>
    </message>
    <message>
        <source>Enregistre configuration</source>
        <translation>Save configuration</translation>
    </message>
    <message>
        <source>Charge configuration</source>
        <translation>Open configuration</translation>
    </message>
    <message>
        <source>Gestion &amp;appareils</source>
        <translation>Manage &amp;instruments</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Ajoutez un appareil, choisissez le mode, puis Acquérir</source>
        <translation>Add an instrument, choose the mode, then Acquire</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>|Entrée les données au caliver et valider</source>
        <translation>|Type the data and confirm</translation>
    </message>
    <message>
        <source>|Pour enregistrer la valeur, valider par la touche entrée</source>
        <translation>|To record the value, press Enter</translation>
    </message>
    <message>
        <source>Validation|Pour enregistrer frapper la touche entrée ou cliquer ce bouton</source>
        <translation>Confirm|To record, press Enter or click this button</translation>
    </message>
    <message>
        <source>Suppression des données</source>
        <translation>Delete the data</translation>
    </message>
    <message>
        <source>Perte des données courantes ?</source>
        <translation>Lose the current data?</translation>
    </message>
    <message>
        <source>Données non sauvées, quitter ?</source>
        <translation>Data not saved. Quit?</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Quitter sans enregistrer</source>
        <translation>Quit without saving</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Curvalis (*.cw3)</source>
        <translation>Curvalis (*.cw3)</translation>
    </message>
    <message>
        <source>Tableur ASCII (*.txt)</source>
        <translation>ASCII spreadsheet (*.txt)</translation>
    </message>
    <message>
        <source>Tableur CSV (*.csv)</source>
        <translation>CSV spreadsheet (*.csv)</translation>
    </message>
    <message>
        <source>Sauvegarde données</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>Souris : </source>
        <translation>Mouse: </translation>
    </message>
    <message>
        <source>Création d&apos;un repère</source>
        <translation>New marker</translation>
    </message>
    <message>
        <source>Signification</source>
        <translation>Meaning</translation>
    </message>
    <message>
        <source>Configuration RS232 (*.rs2)</source>
        <translation>RS232 configuration (*.rs2)</translation>
    </message>
    <message>
        <source>Lecture configuration</source>
        <translation>Open configuration</translation>
    </message>
    <message>
        <source>Dérivée</source>
        <translation>Derivative</translation>
    </message>
    <message>
        <source>Afficher la dérivée de la courbe du dosage</source>
        <translation>Show the derivative of the titration curve</translation>
    </message>
    <message>
        <source>Tableur ASCII (.txt)</source>
        <translation>ASCII spreadsheet (.txt)</translation>
    </message>
    <message>
        <source>Tableur CSV (.csv)</source>
        <translation>CSV spreadsheet (.csv)</translation>
    </message>
    <message>
        <source>Curvalis (.cw3) quand même</source>
        <translation>Curvalis (.cw3) all the same</translation>
    </message>
    <message>
        <source>%1 : mesures en attente de %2</source>
        <translation>%1: readings waiting for %2</translation>
    </message>
    <message>
        <source>Période la plus courte : %1 s, le temps de réponse du port le plus lent (%2 : %3 ms) plus la marge</source>
        <translation>Shortest period: %1 s, the reply time of the slowest port (%2: %3 ms) plus the margin</translation>
    </message>
    <message>
        <source>%1 : cette fenêtre n&apos;y copiera pas ses points.</source>
        <translation>%1: this window will not copy its points into it.</translation>
    </message>
    <message>
        <source>Une acquisition a été interrompue le %1 : récupérer ses %2 points ?</source>
        <translation>An acquisition was interrupted on %1: recover its %2 points?</translation>
    </message>
</context>
<context>
    <name>acq::TConfigDlg</name>
    <message>
        <source>Configuration d&apos;appareil RS232</source>
        <translation>RS232 instrument settings</translation>
    </message>
    <message>
        <source>&amp;Com par défaut</source>
        <translation>Default &amp;COM port</translation>
    </message>
    <message>
        <source>Grandeur</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Voie série</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Format des données</source>
        <translation>Data format</translation>
    </message>
    <message>
        <source>Aide pilotage</source>
        <translation>Control help</translation>
    </message>
    <message>
        <source>Pilotage</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Abandon</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>&amp;RàZ</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>Valeurs</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Nombre de chiffres</source>
        <translation>Number of digits</translation>
    </message>
    <message>
        <source>Controle de dérive</source>
        <translation>Drift check</translation>
    </message>
    <message>
        <source>Ecart maxi</source>
        <translation>Largest change</translation>
    </message>
    <message>
        <source>Type de grandeur</source>
        <translation>Quantity type</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Unité</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Nom appareil</source>
        <translation>Instrument name</translation>
    </message>
    <message>
        <source>&amp;Vitesse</source>
        <translation>&amp;Baud rate</translation>
    </message>
    <message>
        <source>&amp;Parité</source>
        <translation>&amp;Parity</translation>
    </message>
    <message>
        <source>Sans</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Impaire</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Paire</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Marque</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espace</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>bits de &amp;Données</source>
        <translation>&amp;Data bits</translation>
    </message>
    <message>
        <source>bits de &amp;Stop</source>
        <translation>&amp;Stop bits</translation>
    </message>
    <message>
        <source>Protocole Xon Xoff</source>
        <translation>Xon/Xoff protocol</translation>
    </message>
    <message>
        <source>&amp;Contrôle:</source>
        <translation>&amp;Flow control:</translation>
    </message>
    <message>
        <source>Envoi des données</source>
        <translation>Data sent</translation>
    </message>
    <message>
        <source>sur demande</source>
        <translation>on request</translation>
    </message>
    <message>
        <source>en continu</source>
        <translation>continuously</translation>
    </message>
    <message>
        <source>variable</source>
        <translation>variable</translation>
    </message>
    <message>
        <source>fixe</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>Nombre de carac.</source>
        <translation>Number of characters</translation>
    </message>
    <message>
        <source>Nombre de lignes</source>
        <translation>Number of lines</translation>
    </message>
    <message>
        <source>Numéro premier carac.</source>
        <translation>First character position</translation>
    </message>
    <message>
        <source>Numéro d&apos;ordre</source>
        <translation>Position in the line</translation>
    </message>
    <message>
        <source>Ordre pour obtenir les données</source>
        <translation>Command to get the data</translation>
    </message>
    <message>
        <source>Autre texte avant les données</source>
        <translation>Other text before the data</translation>
    </message>
    <message>
        <source>Lecture du préfixe de l&apos;unité</source>
        <translation>Read the unit prefix</translation>
    </message>
    <message>
        <source>Lecture de l&apos;unité</source>
        <translation>Read the unit</translation>
    </message>
    <message>
        <source>Lecture de la stabilité</source>
        <translation>Read the stability flag</translation>
    </message>
    <message>
        <source>Eliminer hors mini..maxi</source>
        <translation>Discard outside min..max</translation>
    </message>
    <message>
        <source>Suppression des valeurs en dehors de mini..maxi</source>
        <translation>Values outside min..max are discarded</translation>
    </message>
    <message>
        <source>Délai mini entre mesures (ms)</source>
        <translation>Shortest delay between readings (ms)</translation>
    </message>
    <message>
        <source>Séparateur des chiffres</source>
        <translation>Digit separator</translation>
    </message>
    <message>
        <source>Code ASCII</source>
        <translation>ASCII code</translation>
    </message>
    <message>
        <source>Chaine d&apos;initialisation</source>
        <translation>Initialisation string</translation>
    </message>
    <message>
        <source>Chaine de libération</source>
        <translation>Release string</translation>
    </message>
    <message>
        <source>Texte après les données (pour vérification)</source>
        <translation>Text after the data (for checking)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Envoyer + CR</source>
        <translation>Send + CR</translation>
    </message>
    <message>
        <source>Envoyer + CR + LF</source>
        <translation>Send + CR + LF</translation>
    </message>
    <message>
        <source>Ordre à envoyer</source>
        <translation>Command to send</translation>
    </message>
</context>
<context>
    <name>acq::TConfigSysamDlg</name>
    <message>
        <source>Configuration d&apos;appareil Sysam SP5</source>
        <translation>Sysam SP5 instrument settings</translation>
    </message>
    <message>
        <source>Grandeur</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Format des données</source>
        <translation>Data format</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Nom appareil</source>
        <translation>Instrument name</translation>
    </message>
    <message>
        <source>Symbole grandeur</source>
        <translation>Quantity symbol</translation>
    </message>
    <message>
        <source>Unité</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Valeurs</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Nombre de chiffres</source>
        <translation>Number of digits</translation>
    </message>
    <message>
        <source>Conversion : valeur=a+b*Tension</source>
        <translation>Conversion: value = a + b × voltage</translation>
    </message>
    <message>
        <source>Envoi analogique Sysam SP5</source>
        <translation>Sysam SP5 analog output</translation>
    </message>
    <message>
        <source>Calibre Sysam SP5</source>
        <translation>Sysam SP5 range</translation>
    </message>
    <message>
        <source>Entrée différentielle</source>
        <translation>Differential input</translation>
    </message>
    <message>
        <source>Calibre grandeur</source>
        <translation>Quantity range</translation>
    </message>
    <message>
        <source>Nombre de calibres : </source>
        <translation>Number of ranges: </translation>
    </message>
    <message>
        <source>Facteur multiplicatif</source>
        <translation>Multiplying factor</translation>
    </message>
    <message>
        <source>Calibre</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Facteur</source>
        <translation>Factor</translation>
    </message>
    <message>
        <source>&apos;%1&apos; n&apos;est pas une valeur en virgule flottante correcte</source>
        <translation>&apos;%1&apos; is not a valid decimal number</translation>
    </message>
    <message>
        <source>Abandon</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>acq::TFormDDE</name>
    <message>
        <source>La liaison avec Curvalis ne peut pas démarrer : </source>
        <translation>The link with Curvalis cannot start: </translation>
    </message>
</context>
<context>
    <name>acq::TPageDlg</name>
    <message>
        <source>Paramètres expérimentaux</source>
        <translation>Experimental parameters</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Unité</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Commentaire</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Données vers Curvalis</source>
        <translation>Data to Curvalis</translation>
    </message>
    <message>
        <source>Nouveau fichier</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>Nouvelle page</source>
        <translation>New page</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Enregistre les données courantes dans Curvalis</source>
        <translation>Save the current data in Curvalis</translation>
    </message>
    <message>
        <source>Paramètres de la page</source>
        <translation>Page settings</translation>
    </message>
</context>
<context>
    <name>acq::TTerminalForm</name>
    <message>
        <source>Dialogue avec appareil RS232</source>
        <translation>Talk to an RS232 instrument</translation>
    </message>
    <message>
        <source>Ordre à envoyer</source>
        <translation>Command to send</translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Envoyer + CR</source>
        <translation>Send + CR</translation>
    </message>
    <message>
        <source>Envoyer + CR + LF</source>
        <translation>Send + CR + LF</translation>
    </message>
    <message>
        <source>&amp;RàZ</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Erreur de la voie série : </source>
        <translation>Serial port error: </translation>
    </message>
</context>
<context>
    <name>acq::TTestDlg</name>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>&amp;Initialiser</source>
        <translation>&amp;Initialise</translation>
    </message>
    <message>
        <source>&amp;Libérer</source>
        <translation>&amp;Release</translation>
    </message>
    <message>
        <source>Nouvelle mesure</source>
        <translation>New reading</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Erreur de la voie série : </source>
        <translation>Serial port error: </translation>
    </message>
</context>
<context>
    <name>acq::TTestOrigalysDlg</name>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Mesurer</source>
        <translation>Measure</translation>
    </message>
</context>
</TS>
