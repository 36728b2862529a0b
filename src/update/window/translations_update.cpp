/*
 * Tracks which languages' texts are loaded or still pending. load_languages_in_use queues one
 * background LoadTranslation per missing language and records it as requested. The
 * TranslationLoaded handler clears that request, stores either the texts or a failure, and redraws
 * the status line. The requested set keeps a language from being asked for twice while its load is
 * under way.
 */
#include "update/window/translations_update.h"

#include "update/board/status_line.h"

namespace corvane {

Task load_languages_in_use(App& app) {
    Task task;
    for (const Language language :
         {app.locale.language, app.settings_tab.language, app.search_tab.language, app.puzzle.puzzle_tab_language}) {
        if (app.locale.translations.holds(language) || app.locale.translations_requested.count(language) > 0) continue;
        app.locale.translations_requested.insert(language);
        task.then(Task::work(work::LoadTranslation{language}));
    }
    return task;
}

Task handle(App& app, msg::TranslationLoaded& message) {
    // Erased on both outcomes, so a language leaves the pending set whether its file loaded or
    // failed.
    app.locale.translations_requested.erase(message.language);
    if (message.error) {
        app.locale.translations.add_failure(message.language);
        Task task = Task::of(effect::PrintLine{*message.error, true});
        if (message.language != Language::English)
            task.then(Task::of(effect::PrintLine{"Showing the English texts instead.", true}));
        refresh_status_language(app);
        return task;
    }
    app.locale.translations.add_from(message.loaded, message.language);
    refresh_status_language(app);
    return Task::none();
}

}  // namespace corvane
