-- The favourites table of the seed database qiv.db. The program copies the
-- seed into the user's data folder; only when that copy failed does it create
-- this same table itself (puzzles/favorites_db.cpp), and it never alters it.
-- One row per puzzle; puzzle_id is the look-up and delete key, so it is the
-- primary key (a puzzle cannot be a favourite twice).
PRAGMA user_version = 1;
CREATE TABLE favs (
  puzzle_id    TEXT PRIMARY KEY NOT NULL,
  fen          TEXT,
  moves        TEXT,
  rating       INTEGER,
  rd           INTEGER,
  popularity   INTEGER,
  nb_plays     INTEGER,
  themes       TEXT,
  game_url     TEXT,
  opening_tags TEXT
);
