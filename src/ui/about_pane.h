#pragma once
// The "About App" tab: the program's name and version, the credit line, and
// the maker's contact lines and channel button when the build names them.

#include <optional>

#include "core/app.h"
#include "ui/main_area_view.h"
#include "views/about_content.h"

class QLabel;
class QScrollArea;
class QWidget;

namespace corvane::ui {

class AboutPane : public PaneView {
public:
    explicit AboutPane(MessageSink send, const MakerContact& maker = built_in_maker_contact());
    ~AboutPane() override;

    QWidget* widget() override;
    void render(const App& app) override;

private:
    MessageSink send_;
    QScrollArea* outer_ = nullptr;  // owned by whoever shows the pane
    QLabel* credit_ = nullptr;
    std::optional<Language> shown_language_;
};

}  // namespace corvane::ui
