#include "minigames/MinigameTemplates.h"

#include "minigames/candle/CandleTemplates.h"
#include "minigames/circuit/CircuitTemplates.h"
#include "minigames/circularsliders/CircularSlidersTemplates.h"
#include "minigames/cleansolarpanel/CleanSolarPanelTemplates.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/datatransfer/DataTransferTemplates.h"
#include "minigames/landrocket/LandRocketTemplates.h"
#include "minigames/wires/WiresTemplates.h"
#include "minigames/electricbox/ElectricBoxTemplates.h"
#include "minigames/focuscameras/FocusCamerasTemplates.h"
#include "minigames/solar/SolarRefuelTemplates.h"
#include "minigames/spin/SpinTemplates.h"
#include "minigames/telescope/TelescopeTemplates.h"
#include "minigames/unlockpattern/UnlockPatternTemplates.h"
#include "minigames/wastedisposal/WasteDisposalTemplates.h"
#include "minigames/wastesort/WasteSortTemplates.h"
#include "minigames/umbrella/UmbrellaTemplates.h"
#include "platform/engine/Engine.h"

namespace MinigameTemplates {

void Register(engine::Engine& engine) {
  // One line per mini-game family, each calling its own <Family>Templates::Register(engine).
  CandleTemplates::Register(engine);
  UmbrellaTemplates::Register(engine);
  CircuitTemplates::Register(engine);
  CircularSlidersTemplates::Register(engine);
  ColorKeysTemplates::Register(engine);
  LandRocketTemplates::Register(engine);
  WiresTemplates::Register(engine);
  SolarRefuelTemplates::Register(engine);
  ElectricBoxTemplates::Register(engine);
  SpinTemplates::Register(engine);
  UnlockPatternTemplates::Register(engine);
  DataTransferTemplates::Register(engine);
  WasteDisposalTemplates::Register(engine);
  FocusCamerasTemplates::Register(engine);
  CleanSolarPanelTemplates::Register(engine);
  TelescopeTemplates::Register(engine);
  WasteSortTemplates::Register(engine);
}

}  // namespace MinigameTemplates
