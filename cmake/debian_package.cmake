# The Debian package, built by scripts/package: `cpack -G DEB` in a release build folder gives
# tillora_<version>_<architecture>.deb with what `cmake --install` installs under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tillora)
set(CPACK_PACKAGE_VENDOR "TavrinTillora")
set(CPACK_PACKAGE_CONTACT "Tillora developers <tillora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Point of sale for one small shop")
set(CPACK_PACKAGE_DESCRIPTION
  "Tillora is the till of a small shop: a catalogue of products in categories, a touch-friendly\n"
  "sales counter with a cart and tax, bills printed on an 80 mm receipt printer, and every sale\n"
  "kept in a local database with order history and reports. It comes with a virtual receipt\n"
  "printer for trying it without a real one.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps. The rest are needed at run time without being linked:
# the faces a ticket line in another script or an emoji is drawn with, the face the PDF report
# names ("Helvetica" is Nimbus Sans), and the print system for installed printers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "cups, fonts-noto-core, fonts-noto-cjk, fonts-symbola, fonts-urw-base35")

include(CPack)
