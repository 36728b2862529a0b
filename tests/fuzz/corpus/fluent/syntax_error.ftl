hello = Hello
broken = text with a stray } brace
