#pragma once

#include "link/serial_port.h"

#include <string>

namespace orvix::cli {

// Why a port did not open, with what to do about it.
std::string openFailureText(const std::string& port, const link::OpenResult& result);

} // namespace orvix::cli
