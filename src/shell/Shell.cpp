#include "Shell.h"

namespace velorin {

TShellStav Shell;

} // namespace velorin
