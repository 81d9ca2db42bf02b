// Utf8Console where terminals take UTF-8 as they are: nothing to do.
#include "tools/routes/Utf8Console.h"

namespace tandrel::routes {

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

}  // namespace tandrel::routes
