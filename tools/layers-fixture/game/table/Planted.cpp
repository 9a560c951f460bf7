// An angle-bracket include, reaching up from the table; a system header is not judged.
#include <match/GameCtl.h>
#include <vector>
