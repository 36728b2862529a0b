hello = Café in Latin-1
