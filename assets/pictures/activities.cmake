# Sheet C1, the four activities: popuran_picture(NAME SOURCE WIDTH HEIGHT).
