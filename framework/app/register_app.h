// RegisterApp: registers the stored types of the application classes with the stream registry:
// 30 TBackground, 31 TDesktop.
//
// RegisterFramework: every stored type of the framework, this directory's and those of the
// layers below (objects, views, dialogs, menus). Registering again changes nothing.
#pragma once

// False when another class holds one of the ids.
bool RegisterApp();
bool RegisterFramework();
