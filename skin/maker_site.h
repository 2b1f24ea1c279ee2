#pragma once
// Every web address of the program, in one place. The banner picture shows kMakerAddress and the
// information document shows it without its "www." (the whole of it is wider than the panel);
// make_art.py reads it from here.

#include <string_view>

// The maker's site as the program shows it to the user.
inline constexpr std::string_view kMakerAddress = "www.zolva-player.example";

// The home page, opened by a double click on the banner: a host and no path.
inline constexpr std::string_view kMakerHomeLink = "https://www.zolva-player.example";

// The page opened by the mascot: index2.php on the same host, whose one query parameter carries
// the home page's address in Base64.
inline constexpr std::string_view kMakerPageLink =
    "https://www.zolva-player.example/index2.php?jbipsddrb="
    "aHR0cHM6Ly93d3cuem9sdmEtcGxheWVyLmV4YW1wbGU=";
