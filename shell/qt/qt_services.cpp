#include "qt_services.h"

#include <QLabel>
#include <QTimer>

#include "qt_text.h"
#include "x11/x11_piece_window.h"

namespace volleon::qt {

namespace {

core::Binding qtBinding(const QtServices::Bindings& bindings) {
    QLabel* score = &bindings.scoreLabel;
    QTimer* ballTimer = &bindings.ballTimer;
    QTimer* keyboardTimer = &bindings.keyboardTimer;
    KeyStateTracker* keys = &bindings.keys;
    return core::Binding{
        .primaryScreen = [] { return primaryScreenArea(); },
        .createPieceWindow =
            [](const design::WindowDesign& design) -> std::unique_ptr<core::PieceWindow> {
            return std::make_unique<PieceWindow>(design, Twips::ofPrimaryScreen());
        },
        .setScoreText = [score](const std::string& text) { score->setText(toQString(text)); },
        .enableTimer =
            [ballTimer, keyboardTimer, schedule = &bindings.schedule](Timer timer) {
                // Enabling a running timer leaves its countdown alone; a
                // timer that falls due with the running one ticks on its
                // QTimer, so that the two wake the program once.
                QTimer* qtimer = timer == Timer::Ball ? ballTimer : keyboardTimer;
                if (schedule->enable(timer, qtimer->interval(), core::TickSchedule::steadyNowMs()) ==
                    core::TickSchedule::Start::OwnSource) {
                    qtimer->start();
                }
            },
        .keyboardSnapshot = [keys](KeyStateBuffer& buffer) { keys->snapshot(buffer); },
        .closeProgram = bindings.closeProgram,
        .sendMoves = [] { sendX11PieceMoves(); },
    };
}

}  // namespace

QtServices::QtServices(const Bindings& bindings) : DesktopServicesOf(qtBinding(bindings)) {}

}  // namespace volleon::qt
