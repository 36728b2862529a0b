# A message with attributes and no value shows its key.
menu =
    .label = Menu
    .tooltip = Open the menu
use_search = Use the search.
