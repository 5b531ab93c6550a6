#include "assets/assets.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the resource's init function at the scope it is used in,
// and that function lives in the global namespace.
static void InitAssetsResource() {
    Q_INIT_RESOURCE(assets);
}

namespace gallopa {

void InitAssets() {
    InitAssetsResource();
}

} // namespace gallopa
