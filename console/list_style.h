#pragma once

class QComboBox;

namespace orvix::console {

// The window's lists are narrow; a slimmer arrow leaves room for "2T SYNC".
void useSlimArrow(QComboBox* list);

} // namespace orvix::console
