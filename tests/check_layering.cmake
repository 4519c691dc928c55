# Checks that every include of the program's sources points down the order of its folders, and
# that the core library includes no widget header. Run with -DSOURCE_DIR=<source tree>.
#
# The folders, lowest first. A file may include its own folder and the folders before it, with
# two exceptions: chartlib and installer stand on common alone. An X/ui/ folder may also include
# X/ and the ui/ folders of X and of the folders before X; a folder outside ui/ never includes a
# ui/ header (app/, which is built into the widget library, excepted, and the installer's program
# file, which sets up its windows).
cmake_minimum_required(VERSION 3.25)
set(order common survey selection report chartlib chart output window reports app tools installer)
set(only_common chartlib installer)
set(widget_headers QtWidgets QtPrintSupport QWidget QDialog QApplication QMainWindow QMessageBox
    QPushButton QLabel QLineEdit QComboBox QListWidget QTreeWidget QTableView QHeaderView QMenu
    QAction QFileDialog QPrinter QPrintDialog QProgressDialog QTextEdit QCheckBox QRadioButton
    QGroupBox QLayout QVBoxLayout QHBoxLayout QGridLayout QAbstractButton QStyle QToolTip QSpinBox)
list(JOIN widget_headers "|" widget_alternatives)
list(JOIN order ", " order_text)

# Splits a path below the source tree into its top folder (reports/X counts as reports) and
# whether it lies in a ui/ folder.
function(folder_of path out_top out_ui)
  string(REPLACE "/" ";" parts "${path}")
  list(GET parts 0 top)
  set(rest ${parts})
  list(REMOVE_AT rest 0)
  if(top STREQUAL "reports")
    list(LENGTH rest n)
    if(n GREATER 0)
      list(REMOVE_AT rest 0)
    endif()
  endif()
  set(ui FALSE)
  list(LENGTH rest n)
  if(n GREATER 1)
    list(GET rest 0 first)
    if(first STREQUAL "ui")
      set(ui TRUE)
    endif()
  endif()
  set(${out_top} ${top} PARENT_SCOPE)
  set(${out_ui} ${ui} PARENT_SCOPE)
endfunction()

set(bad)
foreach(dir IN LISTS order)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  foreach(f IN LISTS files)
    folder_of(${f} top ui)
    if(f STREQUAL "installer/main.cpp")
      set(ui TRUE)
    endif()
    list(FIND order ${top} rank)
    file(STRINGS ${SOURCE_DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" inc "${line}")
      # Widget headers: only ui/ folders and app/ may use them.
      if(NOT ui AND NOT top STREQUAL "app" AND inc MATCHES "^(Qt[A-Za-z]+/)?(${widget_alternatives})(\\.h)?$")
        list(APPEND bad "${f}: includes <${inc}>: only ui/ folders and app/ may include widget headers")
        continue()
      endif()
      if(NOT inc MATCHES "/")
        continue()
      endif()
      folder_of(${inc} inc_top inc_ui)
      list(FIND order ${inc_top} inc_rank)
      if(inc_rank EQUAL -1)
        continue() # a library header, such as QtCore/QString or gtest/gtest.h
      endif()
      if(top IN_LIST only_common AND NOT inc_top STREQUAL top AND NOT inc_top STREQUAL "common")
        list(APPEND bad "${f}: includes \"${inc}\": ${top}/ stands on common/ alone")
      elseif(inc_rank GREATER rank)
        list(APPEND bad "${f}: includes \"${inc}\": ${inc_top}/ lies above ${top}/ in the order ${order_text}")
      elseif(inc_ui AND NOT ui AND NOT top STREQUAL "app")
        list(APPEND bad "${f}: includes \"${inc}\": a folder outside ui/ includes no ui/ header")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "Includes that break the layering:\n${text}")
endif()
message(STATUS "every include points down the folder order; the core library is free of widget headers")
