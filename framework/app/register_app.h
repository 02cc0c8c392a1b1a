// RegisterApp: registers the stored types of the application classes with the stream registry:
// 30 TBackground, 31 TDesktop. Registering again changes nothing.
#pragma once

// False when another class holds one of the ids.
bool RegisterApp();
