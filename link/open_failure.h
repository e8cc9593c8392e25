#pragma once

#include "port.h"

#include "unit/marked_text.h"

namespace orvix::link {

// Why a port did not open and what the user can do about it, in the words
// the console and orvixctl share; each puts its own head before them and
// speaks them in its language.
struct OpenFailureWords {
    unit::MarkedText reason;  // a clause: "the port is in use by another program"
    unit::MarkedText remedy;  // whole sentences, possibly over several lines; may be empty
};

OpenFailureWords openFailureWords(const OpenResult& result);

// "<reason>. <remedy>": the part after "Cannot open PORT: ".
unit::MarkedText openFailureSentences(const OpenResult& result);

} // namespace orvix::link
