# Run with cmake -P: the origins a build takes and refuses.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/SiteOrigin.cmake)

set(taken
  "https://quorvanta.example"
  "https://quorvanta.example:8443"
  "http://127.0.0.1:47613"
  "http://127.9.0.1"
  "http://localhost:8080"
  "http://[::1]:9000")
set(refused
  "http://quorvanta.example"
  "http://192.168.1.10:8080"
  "http://127.0.0.1.evil.example"
  "http://localhost.evil.example"
  "http://user@127.0.0.1"
  "ftp://127.0.0.1"
  "https://quorvanta.example/"
  "https://quorvanta.example/wp-json"
  "quorvanta.example")

foreach(origin ${taken})
  qv_site_origin_problem("${origin}" problem)
  if(problem)
    message(SEND_ERROR "refused, should be taken: ${origin} (${problem})")
  endif()
endforeach()
foreach(origin ${refused})
  qv_site_origin_problem("${origin}" problem)
  if(NOT problem)
    message(SEND_ERROR "taken, should be refused: ${origin}")
  endif()
endforeach()
