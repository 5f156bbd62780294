#pragma once
// What kxdemo's menu items and bar buttons do, registered by name so that menu tables can name them too:
// KXDEMO_LISTADO (the installation's companies listed where TI_SELDESTINO says), KXDEMO_IMPRESORA (the
// printer set-up), KXDEMO_SALIR, KXDEMO_MOSAICO, KXDEMO_CASCADA, KXDEMO_SIGUIENTE, KXDEMO_CERRARTODAS (the
// MDI children), KXDEMO_MENSAJES and KXDEMO_GANCHOS (demo_windows.h).

namespace kx::kxdemo {

void RegisterDemoFunctions();

}  // namespace kx::kxdemo
