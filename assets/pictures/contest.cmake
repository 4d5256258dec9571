# Pictures of the title, the contest and the ending: popuran_picture(NAME SOURCE WIDTH HEIGHT) a line.
