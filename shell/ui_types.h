// RegisterUiTypes: registers every stored type that the user-interface resource set holds: the
// framework's collections, views, dialogs, menus and application types, the hint status line
// (20000) and the mouse dialog (20040, 20041). Registering again changes nothing.
#pragma once

void RegisterUiTypes();
