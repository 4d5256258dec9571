# Sheet C1, the four activities: popuran_picture(NAME SOURCE WIDTH HEIGHT).
popuran_picture(C1 c1.svg 640 480)
