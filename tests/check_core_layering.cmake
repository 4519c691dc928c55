# Fails when a source file of the core library includes a QtWidgets header.
set(dirs common survey report selection chart chartlib
    reports/audience reports/profile reports/planning reports/tabulation)
set(widget_headers QtWidgets QtPrintSupport QWidget QDialog QApplication QMainWindow QMessageBox
    QPushButton QLabel QLineEdit QComboBox QListWidget QTreeWidget QTableView QHeaderView QMenu
    QAction QFileDialog QPrinter QPrintDialog QProgressDialog QTextEdit QCheckBox QRadioButton
    QGroupBox QLayout QVBoxLayout QHBoxLayout QGridLayout QAbstractButton QStyle QToolTip QSpinBox)
list(JOIN widget_headers "|" alternatives)
set(bad)
foreach(dir IN LISTS dirs)
  file(GLOB files ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt[A-Za-z]+/)?(${alternatives})[>\".]")
    if(lines)
      list(APPEND bad "${f}: ${lines}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "Core files include widget headers:\n${text}")
endif()
message(STATUS "core library is free of widget headers")
