#include "broken_pipes.h"

namespace orvix::files {

// Windows has no such signal: the write itself fails.
void failWritesToBrokenPipes() {}

} // namespace orvix::files
