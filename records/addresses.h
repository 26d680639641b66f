// The program's outside addresses, all in one place: its web site, the version document that
// the check for a newer version reads (on the same site), and the mailbox of the ratings mail.
// The domain is a reserved example domain until the program has a home of its own.
#pragma once

#include <string_view>

namespace qv {

inline constexpr std::string_view kWebSite = "https://quorvel.example.org/";
inline constexpr std::string_view kVersionDocument = "https://quorvel.example.org/version.txt";
inline constexpr std::string_view kRatingsMailbox = "ratings@quorvel.example.org";

// The version document lives on the web site.
static_assert(kVersionDocument.starts_with(kWebSite));

// The environment variable that, when set, gives the version document's address instead (for
// tests and packagers).
inline constexpr const char* kVersionUrlVariable = "QUORVEL_VERSION_URL";

}  // namespace qv
