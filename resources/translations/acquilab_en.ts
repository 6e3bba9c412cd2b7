<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>LocalLink</name>
    <message>
        <source>nom de service invalide « </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le chemin « </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> » est trop long pour une socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le service « </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> » est en cours d&apos;ouverture par un autre programme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> » est déjà servi par un autre programme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> » n&apos;est pas une socket de la liaison</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;ancienne socket « </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> » ne peut pas être retirée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le dossier </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ne peut pas être créé : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> est inaccessible : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> n&apos;est pas un dossier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> appartient à un autre utilisateur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> n&apos;est pas privé et ses droits ne peuvent pas être changés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aucun dossier personnel (HOME) pour la liaison</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ne peut pas être créé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>socket « </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>création impossible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nom indisponible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>écoute impossible</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Erreur d&apos;écriture de </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::ChannelPanel</name>
    <message>
        <source>cliquer pour modifier la grandeur à mesurer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::HelpWindow</name>
    <message>
        <source>Aide d&apos;Acquilab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sommaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechercher : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvrir dans le navigateur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  « %1 » introuvable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::MultimeterView</name>
    <message>
        <source>Pas de réponse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::QtSerialPort</name>
    <message>
        <source>Le port %1 n&apos;existe pas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le port %1 (%2) : %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le port %1 n&apos;est pas ouvert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Écriture impossible sur le port %1 : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appareil perdu sur le port %1 (%2) : %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appareil retrouvé sur le port %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TAboutBox</name>
    <message>
        <source>A propos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquisition avec appareils à sortie RS232/USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version 3.31 du 04/04/2025</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version à jour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liste Curvalis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site auteur</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TBalayageDlg</name>
    <message>
        <source>Problème voie série Burette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode d&apos;acquisition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balayage temporel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frappe de la barre d&apos;espace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>à chaque envoi de l&apos;appareil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrée clavier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burette Schott Titronic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sauvegarde du dialogue ordinateur-appareil dans des fichiers .TRC et .LOG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balayage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abscisse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appareil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asterisque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclamation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defaut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bip :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grandeur  physique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Nom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mini</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maxi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voie série burette Titronic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Com de la burette non testé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration du dosage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réglage des paramètres du dosage (sensibilité ...) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pas de voie série sélectionnée</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TBuretteRS232Dlg</name>
    <message>
        <source>Configuration de la burette Titronic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbole du volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unité de volume : mL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incrément de volume constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incrément de volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abandon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensibilité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incrément minimal de volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incrément maximal de volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ecart maxi entre deux ajouts = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stabilisation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durée minimale d&apos;attente de stabilisation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durée maximale d&apos;attente de stabilisation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Δx / Δt)max  pour l&apos;enregistrement de la mesure (t en secondes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre mal écrit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TCfgAppDlg</name>
    <message>
        <source>Configuration un appareil à sortie RS232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grandeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mini</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maxi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eliminer hors mini..maxi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppression des valeurs en dehors de mini..maxi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voie série:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abandon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Initialiser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Libérer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pilotage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voie série</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pertes des données courantes ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TChoixAppDlg</name>
    <message>
        <source>1er appareil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1ème appareil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choisir un appareil en déroulant la liste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sélection des appareils à sortie RS232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type de grandeur à mesurer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appareil à ajouter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appareils récemment utilisés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pas d&apos;appareil sélectionné !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voie série</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deux appareils identiques ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TChoixCfgAppDlg</name>
    <message>
        <source>Ajout d&apos;un appareil à sortie RS232 à partir d&apos;un fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type de grandeur à mesurer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appareil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvrir un fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fichier appareils (*.ini)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fichier appareils (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TChoixConfigDlg</name>
    <message>
        <source>Configuration d&apos;appareils RS232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter (manuel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter (fichier)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter la config. d&apos;un appareil se trouvant dans un fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Voir / Modifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burette RS232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liste app. récents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Afficher la liste des appareils récemment utilisés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppression de </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sauvegarde des modifications</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TChoixGrandeurDlg</name>
    <message>
        <source>Choix pHmètre/voltmètre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesure de pH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesure de potentiel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TCinetiqueMain</name>
    <message>
        <source>Acquisition par appareils à sortie RS232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter appareil </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode acquisition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A propos ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquérir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repère</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Défaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RàZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multimètre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dosage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envoyer les données vers Curvalis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier les données dans le presse papiers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réglage des paramètres du dosage (sensibilité ...) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajuster les axes aux points et aux valeurs actuelles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durée </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistre nouveau fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistre nouvelle page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistre configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gestion &amp;appareils</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajoutez un appareil, choisissez le mode, puis Acquérir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>|Entrée les données au caliver et valider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>|Pour enregistrer la valeur, valider par la touche entrée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validation|Pour enregistrer frapper la touche entrée ou cliquer ce bouton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voie série</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention : aucune voie série trouvée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppression des données</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perte des données courantes ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Données non sauvées, quitter ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitter sans enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curvalis (*.cw3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tableur ASCII (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tableur CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sauvegarde données</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Souris : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Création d&apos;un repère</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration RS232 (*.rs2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecture configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TConfigDlg</name>
    <message>
        <source>Configuration d&apos;appareil RS232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Com par défaut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grandeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voie série</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format des données</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide pilotage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pilotage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abandon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;RàZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeurs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre de chiffres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controle de dérive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ecart maxi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type de grandeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nom appareil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vitesse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Parité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bits de &amp;Données</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bits de &amp;Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocole Xon Xoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contrôle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envoi des données</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sur demande</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>en continu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fixe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre de carac.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre de lignes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numéro premier carac.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numéro d&apos;ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordre pour obtenir les données</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autre texte avant les données</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecture du préfixe de l&apos;unité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecture de l&apos;unité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecture de la stabilité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eliminer hors mini..maxi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppression des valeurs en dehors de mini..maxi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Délai mini entre mesures (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Séparateur des chiffres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code ASCII</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chaine d&apos;initialisation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chaine de libération</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texte après les données (pour vérification)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envoyer + CR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envoyer + CR + LF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordre à envoyer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TConfigSysamDlg</name>
    <message>
        <source>Configuration d&apos;appareil Sysam SP5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grandeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format des données</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nom appareil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbole grandeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeurs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre de chiffres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion : valeur=a+b*Tension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envoi analogique Sysam SP5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibre Sysam SP5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrée différentielle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibre grandeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre de calibres : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facteur multiplicatif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facteur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; n&apos;est pas une valeur en virgule flottante correcte</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TFormDDE</name>
    <message>
        <source>La liaison avec Curvalis ne peut pas démarrer : </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TPageDlg</name>
    <message>
        <source>Paramètres expérimentaux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commentaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Données vers Curvalis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouvelle page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistre les données courantes dans Curvalis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paramètres de la page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TTerminalForm</name>
    <message>
        <source>Dialogue avec appareil RS232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordre à envoyer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envoyer + CR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envoyer + CR + LF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;RàZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erreur de la voie série : </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TTestDlg</name>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Initialiser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Libérer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouvelle mesure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erreur de la voie série : </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>acq::TTestOrigalysDlg</name>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesurer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
