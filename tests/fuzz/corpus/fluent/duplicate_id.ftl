hello = Hello
plain = Plain text
# The same id twice: a bundle cannot take both.
hello = Hello again
