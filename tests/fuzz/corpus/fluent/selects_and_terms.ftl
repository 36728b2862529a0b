# Comment
## Group comment
### Resource comment
-brand = Corvane
    .gender = neuter
welcome = Welcome to { -brand }!
    .title = { -brand } { "trainer" }
puzzles-found = { $count ->
    [0] No puzzle found
    [one] One puzzle found
   *[other] { $count } puzzles found
}
multi-line =
    First line
      indented second line
    third { welcome }
cycle-a = { cycle-b }
cycle-b = { cycle-a.title }
number = { 1.5 } and { -3 }
escaped = { "\u00e9\"\\" }
attr-only =
    .label = Only an attribute
