/*
 * Passes the arguments to the app's entry and exits with its result.
 */
#include "ui/app_main.h"

int main(int argc, char** argv) { return corvane::ui::app_main(argc, argv); }
