// RegisterUiTypes: registers every stored type that the user-interface resource set holds: the
// framework's (RegisterFramework), the hint status line (20000) and the mouse dialog (20040,
// 20041). Registering again changes nothing.
#pragma once

// False when another class holds one of the ids.
bool RegisterUiTypes();
