#include "field_labels.h"

#include "ui/translated_text.h"
#include "unit/field_labels.h"

namespace orvix::console {

std::string controlName(unit::Field field)
{
    return unit::controlName(field, ui::translatedPattern);
}

} // namespace orvix::console
