# Pictures of the main window: popuran_picture(NAME SOURCE WIDTH HEIGHT) a line.
