set(_d ${CMAKE_CURRENT_LIST_DIR})
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/Money.cpp ${_d}/Money.h
  ${_d}/DateText.cpp ${_d}/DateText.h
  ${_d}/DbError.cpp ${_d}/DbError.h
  ${_d}/ConnectionParams.cpp ${_d}/ConnectionParams.h
  ${_d}/Database.cpp ${_d}/Database.h
  ${_d}/Transaction.cpp ${_d}/Transaction.h
  ${_d}/AppSettings.cpp ${_d}/AppSettings.h
  ${_d}/DateChecks.cpp ${_d}/DateChecks.h ${_d}/Verdict.h
  ${_d}/Lookups.cpp ${_d}/Lookups.h
  ${_d}/Rounding.cpp ${_d}/Rounding.h
  ${_d}/KeyFilter.cpp ${_d}/KeyFilter.h
  ${_d}/Session.cpp ${_d}/Session.h
  ${_d}/PasswordHash.cpp ${_d}/PasswordHash.h
  ${_d}/PrivateFiles.cpp ${_d}/PrivateFiles.h
  ${_d}/DatabaseCreator.cpp ${_d}/DatabaseCreator.h
  ${_d}/DemoData.cpp ${_d}/DemoData.h
  ${_d}/DisplayMode.cpp ${_d}/DisplayMode.h
  ${_d}/CellKind.cpp ${_d}/CellKind.h
  ${_d}/DistinctValues.cpp ${_d}/DistinctValues.h
  ${_d}/KeysetPager.cpp ${_d}/KeysetPager.h
  ${_d}/GridModel.cpp ${_d}/GridModel.h
  ${_d}/RowTable.cpp ${_d}/RowTable.h
)
list(APPEND VELMORA_CORE_RESOURCES
  foundation/schema/sqlite.sql foundation/schema/postgres.sql
  foundation/schema/scratch_sqlite.sql foundation/schema/scratch_postgres.sql)
list(APPEND VELMORA_UI_SOURCES
  ${_d}/Messages.cpp ${_d}/Messages.h
  ${_d}/FieldServices.cpp ${_d}/FieldServices.h
  ${_d}/ChildWindow.cpp ${_d}/ChildWindow.h
  ${_d}/frmSplashScreen.cpp ${_d}/frmSplashScreen.h
  ${_d}/frmCreateDatabase.cpp ${_d}/frmCreateDatabase.h
)
# The window kit: the pieces every window is built from.
list(APPEND VELMORA_UI_SOURCES
  ${_d}/widgets/ActionFocusCheck.cpp ${_d}/widgets/ActionFocusCheck.h
  ${_d}/widgets/Banner.cpp ${_d}/widgets/Banner.h
  ${_d}/widgets/Controls.cpp ${_d}/widgets/Controls.h
  ${_d}/widgets/FormPanel.cpp ${_d}/widgets/FormPanel.h
  ${_d}/widgets/GridColumn.h ${_d}/widgets/RowModel.h
  ${_d}/widgets/PictureButton.cpp ${_d}/widgets/PictureButton.h
  ${_d}/widgets/ReadOnlyGrid.cpp ${_d}/widgets/ReadOnlyGrid.h
  ${_d}/widgets/ShowVerdict.cpp ${_d}/widgets/ShowVerdict.h
  ${_d}/widgets/WaitCursor.cpp ${_d}/widgets/WaitCursor.h
)
