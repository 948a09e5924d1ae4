// A planted violation: the include check must reject this tree.
#include "../../../game/stage/StageController.h"
