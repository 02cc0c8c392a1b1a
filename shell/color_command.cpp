// The colour dialog on the application palette.
#include "shell/color_command.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/app/program.h"
#include "framework/dialogs/color_dialog.h"
#include "shell/resource_access.h"

void ShowColorDialog(TProgram& app) {
  std::unique_ptr<TColorDialog> dialog =
      UiResFile ? TakeAs<TColorDialog>(UiResFile->Get("ColorDialog")) : nullptr;
  if (!dialog) return;
  // The data record: the palette as a length byte and that many attributes.
  std::string& palette = app.PaletteData();
  std::array<uint8_t, 256> record{};
  const size_t length = std::min<size_t>(palette.size(), 255);
  record[0] = static_cast<uint8_t>(length);
  std::memcpy(record.data() + 1, palette.data(), length);
  if (app.ExecuteDialog(std::move(dialog), record) == cmCancel) return;
  palette.assign(reinterpret_cast<const char*>(record.data() + 1), record[0]);
  app.Redraw();
}
