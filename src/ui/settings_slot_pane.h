/*
 * Declares the settings pane that the main area shows. Construct it with a message sink; widget()
 * then returns the scroll area built in the constructor for the caller to install, and render() is
 * called with the app state after each change to bring the page in line with the settings record.
 */
#pragma once
// The settings tab's pane: the settings page, built from the page record.

#include <optional>

#include "core/app.h"
#include "ui/board_widget.h"
#include "ui/main_area_view.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace corvane::ui {

class NumberEdit;

// User input leaves the pane only as SettingsMessage values passed to the sink. No settings state
// is kept here apart from the last labelling inputs.
class SettingsSlotPane : public PaneView {
public:
    explicit SettingsSlotPane(MessageSink send);
    ~SettingsSlotPane() override;

    QWidget* widget() override;
    void render(const App& app) override;

private:
    void build_directories(QWidget* page, QVBoxLayout* column);
    void build_appearance(QWidget* page, QVBoxLayout* column);
    void build_preferences(QWidget* page, QVBoxLayout* column);
    void relabel(const Translations& translations, Language language);
    void send(SettingsMessage message);

    // Receives every user edit, wrapped as msg::Settings.
    MessageSink send_;
    QScrollArea* root_ = nullptr;  // owned by whoever shows the pane
    // Empty until the first relabel, which guarantees one labelling pass on the first render.
    std::optional<Language> labels_language_;
    Translations labels_translations_;  // of the last labels: a language loaded later relabels

    QLabel* engine_label_ = nullptr;
    QLineEdit* engine_edit_ = nullptr;
    QPushButton* engine_pick_ = nullptr;
    QLabel* pgn_label_ = nullptr;
    QLineEdit* pgn_edit_ = nullptr;
    QPushButton* pgn_pick_ = nullptr;
    QLineEdit* token_edit_ = nullptr;
    QLabel* piece_label_ = nullptr;
    QComboBox* piece_box_ = nullptr;
    QLabel* board_label_ = nullptr;
    QComboBox* board_box_ = nullptr;
    QLabel* language_label_ = nullptr;
    QComboBox* language_box_ = nullptr;
    QLabel* pdf_label_ = nullptr;
    NumberEdit* pdf_edit_ = nullptr;
    QLabel* limit_before_ = nullptr;
    NumberEdit* limit_edit_ = nullptr;
    QLabel* limit_after_ = nullptr;
    QPushButton* save_button_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace corvane::ui
