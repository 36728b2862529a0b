#pragma once
// The search tab's pane: the puzzle search form, or the progress of the
// running search in its place.

#include <QObject>

#include <array>
#include <optional>

#include "core/app.h"
#include "ui/board_widget.h"
#include "ui/main_area_view.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QWidget;

namespace corvane::ui {

class NumberEdit;

class SearchPane : public PaneView {
public:
    explicit SearchPane(MessageSink send);
    ~SearchPane() override;

    QWidget* widget() override;
    void render(const App& app) override;

private:
    struct ThresholdRow {
        QLabel* name = nullptr;
        QSlider* slider = nullptr;
        NumberEdit* value = nullptr;  // the number, editable
        QLabel* unit = nullptr;
    };

    void build_progress_page();
    void build_form_page();
    void build_sources(QWidget* form, class QVBoxLayout* column);
    void build_thresholds(QWidget* form, class QVBoxLayout* column);
    void build_filters(QWidget* form, class QVBoxLayout* column);
    void build_promotion(QWidget* form, class QVBoxLayout* column);

    void relabel(const Translations& translations, Language language);
    void render_progress(const SearchTab& tab);
    void render_form(const SearchTab& tab);
    void render_variations(const SearchTab& tab);
    void send(SearchTabMessage message);

    MessageSink send_;
    QStackedWidget* root_ = nullptr;  // owned by whoever shows the pane
    std::optional<Language> labels_language_;
    Translations labels_translations_;  // of the last labels: a language loaded later relabels
    Language language_{};  // of the last render: pick-list items carry it
    Translations translations_;  // of the last render

    QWidget* progress_page_ = nullptr;
    QProgressBar* progress_bar_ = nullptr;
    QLabel* scanned_ = nullptr;
    QLabel* matched_ = nullptr;

    QWidget* form_page_ = nullptr;
    QRadioButton* source_db_ = nullptr;
    QRadioButton* source_favorites_ = nullptr;
    QButtonGroup* sources_ = nullptr;
    std::array<ThresholdRow, 3> thresholds_{};
    QLabel* theme_label_ = nullptr;
    QComboBox* theme_box_ = nullptr;
    QLabel* opening_label_ = nullptr;
    QComboBox* opening_box_ = nullptr;
    QWidget* opening_details_ = nullptr;
    QLabel* variation_label_ = nullptr;
    QComboBox* variation_box_ = nullptr;
    std::optional<OpeningFilter> variation_family_;  // family whose variations the list holds
    QLabel* side_label_ = nullptr;
    std::array<QRadioButton*, 3> side_buttons_{};
    QButtonGroup* sides_ = nullptr;
    QLabel* promotion_label_ = nullptr;
    std::array<QPushButton*, 4> promotion_buttons_{};
    std::array<QString, 4> promotion_icon_paths_;
    QPushButton* search_button_ = nullptr;
};

}  // namespace corvane::ui
