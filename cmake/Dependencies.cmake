# Third-party libraries, all from Debian packages (see tools/install-deps).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(Bullet REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
# The desktop window: OpenGL through libepoxy, glyphs through FreeType, pictures through stb.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Lua built as C++: a Lua error unwinds C++ frames (destructors run) instead of jumping over them.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4-c++)
# The packaged cpp-httplib is a compiled library; its flags (TLS, compression) must match it.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The backend's PostgreSQL store: libpq (libpq-dev).
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
if(BILLIARDS_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BILLIARDS_BENCH)
  find_package(benchmark REQUIRED)
endif()
