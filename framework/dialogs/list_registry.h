// RegisterListTypes: the stream registrations of the list, history and colour controls:
// 5 TListViewer, 19 THistory, 21 TColorSelector, 22 TMonoSelector, 23 TColorDisplay,
// 24 TColorGroupList, 25 TColorItemList, 26 TColorDialog. Registering again changes nothing.
#pragma once

void RegisterListTypes();
