/*
 * Turns a port that failed to open into one message that starts "cannot open PORT: " and chooses
 * advice by the open status.
 */
#include "open_failure.h"

namespace orvix::cli {

std::string openFailureText(const std::string& port, const link::OpenResult& result)
{
    const std::string head = "cannot open " + port + ": ";
    switch (result.status) {
    case link::OpenStatus::HeldElsewhere:
        return head + "the port is in use by another program; close that program and try again";
    case link::OpenStatus::NoSuchPort:
        return head + "no such port; check that the adapter is plugged in (orvixctl ports lists them)";
    case link::OpenStatus::NoPermission:
        // This text spans three lines, with the group command indented on its own line.
        return head + "no permission to use the port. Add your user to the group that owns it:\n"
                      "    sudo usermod -aG dialout $USER\n"
                      "then log out and log in again";
    default:
        // Other statuses show the system's detail, or a general refusal when the detail is empty.
        return head + (result.detail.empty() ? std::string("the system refused it") : result.detail);
    }
}

} // namespace orvix::cli
