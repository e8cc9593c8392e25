#pragma once

#include "serial_port.h"

#include <string>

namespace orvix::link {

// Why a port did not open and what the user can do about it, in the words
// the console and orvixctl share; each puts its own head before them.
struct OpenFailureWords {
    std::string reason;  // a clause: "the port is in use by another program"
    std::string remedy;  // whole sentences, possibly over several lines; may be empty
};

OpenFailureWords openFailureWords(const OpenResult& result);

// "<reason>. <remedy>": the part after "Cannot open PORT: ".
std::string openFailureSentences(const OpenResult& result);

} // namespace orvix::link
