# What the library needs, both to build it and to link it once installed.
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(inih REQUIRED IMPORTED_TARGET inih)
pkg_check_modules(xlsxwriter REQUIRED IMPORTED_TARGET xlsxwriter)
