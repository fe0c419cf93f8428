#include "shell/program.h"

#include <cstdio>
#include <exception>

#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/ports.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/controls/form.h"
#include "platform/game_dir.h"
#include "platform/input_state.h"
#include "platform/instance_lock.h"
#include "scenario/record_store.h"
#include "shell/main_form.h"
#include "shell/first_run_settings.h"
#include "shell/install_ports.h"
#include "shell/message_boxes.h"
#include "shell/reset.h"
#include "shell/startup.h"

namespace {

std::string g_help_file;

// The main form from its creation to its destruction; whatever way the
// program leaves, the form is destroyed and the hooks taken out.
class MainFormLife {
 public:
  MainFormLife() : form_(std::make_unique<TForm1>()) {
    Form1 = form_.get();
    plat::ctl::SetMainForm(form_.get());
    form_->AttachToLoop();
    InstallAllPorts();
    form_->CreateDisplayComponent();
  }
  ~MainFormLife() {
    form_->DetachFromLoop();
    form_->FormDestroy();
    // The display component goes last: the screen saver comes back with it.
    form_->ReleaseDisplayComponent();
    ResetAllPorts();
    plat::ctl::SetMainForm(nullptr);
    Form1 = nullptr;
    form_.reset();
  }
  TForm1& form() { return *form_; }

 private:
  std::unique_ptr<TForm1> form_;
};

int RunMainForm() {
  try {
    MainFormLife life;
    // The create handler stands behind the error boundary like every other:
    // a run-time error shows its box, abandons it, and the loop still runs.
    plat::App().Dispatch([&] { life.form().Create(); });
    // Created only now, never shown: the settings form of the program's description.
    TForm2 form2;
    plat::App().Run();
  } catch (const ProgramHalt& halt) {
    return halt.status;
  } catch (const std::exception& error) {
    // A fault no handler recovers from (not a run-time error): the form is
    // gone, the screen saver is back, and the program reports why it ended.
    std::fprintf(stderr, "korven3: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

const std::string& ApplicationHelpFile() { return g_help_file; }

int RunProgram(std::unique_ptr<plat::Backend> backend, const ProgramOptions& options) {
  plat::InstanceLock::Outcome outcome;
  auto guard = plat::InstanceLock::Acquire(options.instance_guard, outcome);
  if (outcome == plat::InstanceLock::Outcome::HeldElsewhere) return 0;
  if (!guard) std::fprintf(stderr, "the single-instance guard is not available; going on without it\n");

  plat::SetBackend(std::move(backend));
  plat::App().Reset();
  plat::App().on_error = ShowRuntimeErrorBox;
  plat::App().on_abandoned = [] {
    if (Form1) Form1->BackToTitle();
  };
  plat::Input().Clear();
  ResetGameState();
  plat::CurrentBackend().SetTitle(ToUtf8(ApplicationTitle()));
  g_help_file = plat::GamePath("Korven3.hlp");
  const int status = RunMainForm();
  CloseDataFile();
  plat::App().Reset();
  return status;
}
