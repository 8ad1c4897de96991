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
# barrier's normal equations on every core (platform/mosek/ParallelCholesky).
find_path(MUMPS_INCLUDE_DIR dmumps_c.h REQUIRED)
find_library(MUMPS_DMUMPS_LIBRARY dmumps_seq REQUIRED)
find_library(MUMPS_COMMON_LIBRARY mumps_common_seq REQUIRED)
find_library(MUMPS_MPISEQ_LIBRARY mpiseq_seq REQUIRED)
add_library(Mumps::dmumps INTERFACE IMPORTED)
set_target_properties(Mumps::dmumps PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${MUMPS_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${MUMPS_DMUMPS_LIBRARY};${MUMPS_COMMON_LIBRARY};${MUMPS_MPISEQ_LIBRARY}")
