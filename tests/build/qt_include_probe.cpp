// Built with acquilab_core's flags only: it must not compile, since the core
// has no Qt on its include path.
#include <QString>

int probe() { return QString("x").size(); }
