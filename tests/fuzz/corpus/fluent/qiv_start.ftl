# English texts of Corvane.
# Piece letters (knight, bishop, rook, queen, king) must stay N, B, R, Q, K:
# the English move list is read back as standard algebraic notation.

## Interface texts

all_puzzles_done = 🏆 All puzzles solved!
any = Any
any_opening = Any opening
bishop = B
black = Black
black_to_move = Black to move
board_theme = Board theme
btn_search = Search puzzles
chinese = Chinese
copy = Copy
correct_move = ✅ Correct! Keep going.
correct_puzzle = 🎉 Puzzle solved!
current_puzzle = Current Puzzle
db_not_found = Puzzle database not found
do_you_wanna_download = Do you want to download the Lichess puzzle database?
download_btn = Download
download_size_info = The download is about 250 MB and unpacks to about 1 GB.
downloading = Downloading...
dutch = Dutch
engine_path = Chess engine
english = English
error_reading_config = ❌ The settings file could not be opened.
error_saving = ❌ The settings could not be saved.
export_pdf_btn = Export to PDF
export_pgn = Export to PGN
fen = FEN
french = French
get_first_puzzles1 = Get the first
get_first_puzzles2 = puzzles
in_opening = Opening
king = K
knight = N
language = Language
max_rating = Max rating
min_popularity = Min popularity
min_rating = Min rating
no_puzzle = No puzzle loaded. Use the search to find puzzles.
no_puzzle_found = No puzzle found with these filters.
open = Open
pdf_black_to_move = . Black to move after{" "}
pdf_number_of_pages = PDF pages
pdf_white_to_move = . White to move after{" "}
pgn_path = Master games (PGN)
piece_theme = Piece set
popularity = Popularity:{" "}
portuguese = Portuguese
promotion_piece = Promotion piece
puzzle_link = Puzzle link
queen = Q
rating = Rating:{" "}
rd = Rating deviation:{" "}
rook = R
save = Save
screenshot = Screenshot
search = Search
select = Select
settings = Settings
settings_saved = ✅ Settings saved.
side = Side
spanish = Spanish
tactics_theme = Tactics theme
themes = Themes
themes_all = All themes
times_played = Times played:{" "}
toolbar_detach = Detach the toolbar and let it float over the window
toolbar_dock = Dock the toolbar at the top of the window
url = Game link
use_search = Use the search to find puzzles.
variation = Variation
white = White
white_to_move = White to move
wrong_move_black_play = ❌ Wrong move. Black to play, try again.
wrong_move_white_play = ❌ Wrong move. White to play, try again.

## Puzzle file and puzzle number messages

puzzle_file_cannot_open = The puzzle file { $path } is missing or cannot be opened.
puzzle_file_not_puzzles = { $path } is not a puzzle file: its first line does not name the puzzle columns.
puzzle_file_read_error = Read error in the puzzle file { $path } (rows read: { $rows }); only the puzzles found before it are listed.
puzzle_number_out_of_range = Choose a puzzle number from 1 to { $count }.

## Puzzle themes (Lichess theme tags)

opening = Opening
middlegame = Middlegame
endgame = Endgame
rookEndgame = Rook endgame
bishopEndgame = Bishop endgame
pawnEndgame = Pawn endgame
