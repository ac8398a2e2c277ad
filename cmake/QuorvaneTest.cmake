# quorvane_add_test(NAME name SOURCES ... LIBS ... [POSTGRES])
# A test that takes the POSTGRES flag is registered twice: once on the
# embedded engine, once against the PostgreSQL server that the test script
# starts (label "postgres"; QUORVANE_TEST_PG names the server).
function(quorvane_add_test)
  cmake_parse_arguments(T "POSTGRES" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  # A test is one source or two: nothing to batch.
  set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(${T_NAME} PRIVATE qv_testsupport ${T_LIBS} Qt6::Test)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORVANE_TEST_ENGINE=sqlite"
    LABELS "sqlite" TIMEOUT 300)
  if(T_POSTGRES)
    add_test(NAME ${T_NAME}_postgres COMMAND ${T_NAME})
    set_tests_properties(${T_NAME}_postgres PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORVANE_TEST_ENGINE=postgres"
      LABELS "postgres" TIMEOUT 300)
  endif()
endfunction()
