# Pictures of the title, the contest and the ending: popuran_picture(NAME SOURCE WIDTH HEIGHT) a line.
popuran_picture(C3 c3.svg 640 480)
popuran_picture(C4 c4.svg 640 480)
popuran_picture(title title.svg 480 340)
popuran_picture(uta_first uta_first.svg 320 240)
popuran_picture(ending ending.svg 320 240)
