// The web pages the About box opens: the program's own site, its users' list
// and its author's page. Placeholders of the project's site until the program
// has its public addresses; change them here only.
#pragma once

#include <string_view>

namespace acq {

// "Version à jour": the page that offers the latest version of the program.
inline constexpr std::string_view kLatestVersionAddress = "https://acquilab.example.org/";
// "Liste Curvalis": the page of the users' mailing list.
inline constexpr std::string_view kUsersListAddress = "https://acquilab.example.org/aide";
// "Site auteur": the author's page.
inline constexpr std::string_view kAuthorSiteAddress = "https://acquilab.example.org/contact";

}  // namespace acq
