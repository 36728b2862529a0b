// Keeps the chess library target non-empty until its first sources land.
