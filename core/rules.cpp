// Rules of the year.
