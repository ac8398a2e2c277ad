# What keeps a clean build short: almost all of a source file's compile time
# is the Qt headers, so they are compiled once (precompiled headers shared by
# every target), the sources of a library are compiled a few at a time in one
# unit (unity build), and a fast linker links. ccache keeps earlier results.

# The unity batches: small enough to keep two or more cores busy in a library,
# large enough to read the headers once for several sources. A source whose
# file-local names clash with another's is left out of its library's batches
# with the source property SKIP_UNITY_BUILD_INCLUSION.
option(QUORVANE_UNITY_BUILD "Compile each library's sources a few at a time in one unit" ON)
set(CMAKE_UNITY_BUILD ${QUORVANE_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
# Sources kept out of the batches (relative to the top folder): their
# file-local names (anonymous namespace, static) are also another source's in
# the same library, or a class of theirs holds a file-local type (GCC warns of
# that in an included file).
set(QUORVANE_UNITY_SKIP
  src/platform/WholeFile.cpp
  src/core/database/RecordSet.cpp
  src/core/database/Reconnect.cpp
  src/core/database/FreeQuery.cpp
  src/navigation/frmSearch.cpp
  src/reminders/frmTicklerAdv.cpp
  src/reports/layouts/ContractRecordMembers.cpp
  src/core/startup/frmTip.cpp
  src/toolkit/clsCapture.cpp
  src/reports/engine/ReportEngine.cpp
  src/reports/layouts/CostBenefitAnalysis.cpp
)
# Libraries whose sources share most of their file-local names.
set(QUORVANE_UNITY_OFF qv_proposalpages)

option(QUORVANE_PRECOMPILED_HEADERS "Compile the common Qt and standard headers once" ON)

# ccache with precompiled headers: it cannot see the #defines and time macros
# inside them, so it must be told to ignore those (the headers' own contents
# are hashed through the precompiled file); a precompiled header made a moment
# ago must not turn off the direct mode.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CCACHE_PROGRAM})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND QUORVANE_PRECOMPILED_HEADERS)
    add_compile_options(-fpch-preprocess)
  endif()
endif()

# Linking a test is mostly reading the Qt libraries: lld (or gold) does it in
# a fraction of the time of the default linker.
include(CheckLinkerFlag)
foreach(linker lld gold)
  check_linker_flag(CXX -fuse-ld=${linker} QUORVANE_HAVE_LD_${linker})
  if(QUORVANE_HAVE_LD_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

# The headers most of our sources include. One target compiles them with the
# flags every target shares (the Qt modules' definitions, the language level,
# position-independent code); all others reuse its result.
set(QUORVANE_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <vector>
  <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QDate> <QDateTime>
  <QTimer> <QPointer> <QFile> <QDir> <QFileInfo> <QRegularExpression>
  <QElapsedTimer> <QCoreApplication> <QObject> <QEvent>
  <QKeyEvent> <QCloseEvent> <QPainter> <QIcon> <QAction> <QScreen>
  <QApplication> <QWidget> <QMainWindow> <QDialog> <QLabel> <QLineEdit> <QPushButton>
  <QCheckBox> <QRadioButton> <QComboBox> <QGroupBox> <QFrame> <QTreeWidget> <QHeaderView>
  <QMdiArea> <QMdiSubWindow> <QMenu> <QToolButton> <QTabBar> <QStyle> <QPlainTextEdit>
  <QSpinBox> <QListWidget> <QVBoxLayout>
  <QSqlDatabase> <QSqlQuery> <QSqlRecord> <QSqlError>)

set(QUORVANE_PCH_SOURCE ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)

# Every target defined in this folder and the folders below it.
function(quorvane_all_targets out)
  set(all)
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Called last in the top folder, with the common compile options set: gives
# every C++ target made below it the shared precompiled headers.
function(quorvane_share_precompiled_headers)
  if(NOT QUORVANE_PRECOMPILED_HEADERS)
    return()
  endif()
  # GCC takes a precompiled header only where every macro it was made with is
  # defined alike, so it is made with the Qt headers' folders but not the Qt
  # modules' QT_<MODULE>_LIB macros, which differ between targets (and which
  # only Qt Test's headers look at).
  add_library(qv_pch OBJECT ${QUORVANE_PCH_SOURCE})
  foreach(module Core Gui Widgets Sql PrintSupport Platform)
    target_include_directories(qv_pch SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_compile_definitions(qv_pch PRIVATE
    $<FILTER:$<TARGET_PROPERTY:Qt6::Core,INTERFACE_COMPILE_DEFINITIONS>,EXCLUDE,^QT_[A-Z]+_LIB$>)
  target_compile_options(qv_pch PRIVATE $<TARGET_PROPERTY:Qt6::Core,INTERFACE_COMPILE_OPTIONS>)
  set_target_properties(qv_pch PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  target_precompile_headers(qv_pch PRIVATE ${QUORVANE_PCH_HEADERS})
  quorvane_all_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target STREQUAL "qv_pch" OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM qv_pch)
  endforeach()
endfunction()

# Called last in the top folder: keeps the sources and libraries named above
# out of the unity batches.
function(quorvane_unity_exceptions)
  foreach(target IN LISTS QUORVANE_UNITY_OFF)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endforeach()
  set(skip)
  foreach(file IN LISTS QUORVANE_UNITY_SKIP)
    list(APPEND skip ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  quorvane_all_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
      if(path IN_LIST skip)
        set_source_files_properties(${path} TARGET_DIRECTORY ${target}
          PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
