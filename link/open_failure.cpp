#include "open_failure.h"

namespace orvix::link {

OpenFailureWords openFailureWords(const OpenResult& result)
{
    switch (result.status) {
    case OpenStatus::HeldElsewhere:
        return {"the port is in use by another program", "Close that program and try again."};
    case OpenStatus::NoSuchPort:
        return {"the port is not present", "Check that the adapter is plugged in."};
    case OpenStatus::StaleLock:
        return {"the port is locked by a program that no longer runs",
                "Its lock file " + result.detail + " was left behind; remove it, then try again:\n"
                "    sudo rm " + result.detail};
    case OpenStatus::NotASerialPort:
        return {"this is not a serial port", "Check the name given with --port."};
    case OpenStatus::NoPermission:
        return {"you have no permission to use the port",
                "Add your user to the group that owns it, for example:\n"
                "    sudo usermod -aG dialout $USER\n"
                "then log out and log in again."};
    case OpenStatus::Opened:
    case OpenStatus::OtherFailure:
        break;
    }
    return {result.detail.empty() ? std::string("the system refused it") : result.detail, {}};
}

std::string openFailureSentences(const OpenResult& result)
{
    const OpenFailureWords words = openFailureWords(result);
    return words.reason + "." + (words.remedy.empty() ? "" : " " + words.remedy);
}

} // namespace orvix::link
