#pragma once
#include <string>
#include <string_view>

namespace teavora::platform {

// The standard escaping of a text for a URL's query (form encoding): the text's UTF-8 bytes are
// kept when they are unreserved (A-Z a-z 0-9 - _ . ~), a space becomes "+", every other byte
// becomes %XX (upper-case hex). So nothing in the text can start a new part of the URL.
std::string EscapeURL(std::string_view text);

// A mail address for a "mailto:" URL: escaped as above but keeping "@" and writing a space as
// %20, so an address holding "?", "&" or "#" cannot add headers to the mail.
std::string EscapeMailAddress(std::string_view address);

}  // namespace teavora::platform
