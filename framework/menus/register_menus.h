// RegisterMenus: registers the stored menu types with the stream registry: 40 TMenuBar,
// 41 TMenuBox, 42 TStatusLine. Registering again changes nothing.
#pragma once

// False when another class holds one of the ids.
bool RegisterMenus();
