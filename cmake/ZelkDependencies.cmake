# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
set(CMAKE_AUTOMOC OFF)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Xml Network PrintSupport OpenGL Svg Test)
find_package(Threads REQUIRED)
find_package(OpenMP)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CLP REQUIRED IMPORTED_TARGET clp)
pkg_check_modules(COINUTILS REQUIRED IMPORTED_TARGET coinutils)
find_package(GTest REQUIRED)
find_package(Coin CONFIG REQUIRED)
find_package(SoQt CONFIG REQUIRED)
find_package(Qhull CONFIG REQUIRED)
# MUMPS, its sequential library (libmumps-seq-dev, CeCILL-C), factorises the
# barrier's normal equations on every core (platform/mosek/ParallelCholesky),
# through Debian's threaded OpenBLAS (libopenblas0-pthread, BSD). Both are
# opened at run time in a namespace of their own (dlmopen), MUMPS by the name
# of the file its link name leads to, OpenBLAS from its own folder: the
# system's BLAS stays the reference one, which the rest of the program loads.
find_path(MUMPS_INCLUDE_DIR dmumps_c.h REQUIRED)
find_library(MUMPS_DMUMPS_LIBRARY dmumps_seq REQUIRED)
get_filename_component(MUMPS_DMUMPS_FILE "${MUMPS_DMUMPS_LIBRARY}" REALPATH)
get_filename_component(MUMPS_DMUMPS_NAME "${MUMPS_DMUMPS_FILE}" NAME)
find_path(OPENBLAS_PTHREAD_DIR libopenblas.so.0 REQUIRED NO_DEFAULT_PATH
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/openblas-pthread)
add_library(Mumps::dmumps INTERFACE IMPORTED)
set_target_properties(Mumps::dmumps PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${MUMPS_INCLUDE_DIR}"
  INTERFACE_COMPILE_DEFINITIONS "ZELK_MUMPS_LIBRARY=\"${MUMPS_DMUMPS_NAME}\";ZELK_OPENBLAS_DIR=\"${OPENBLAS_PTHREAD_DIR}\""
  INTERFACE_LINK_LIBRARIES "${CMAKE_DL_LIBS}")
