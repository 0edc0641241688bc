#!/usr/bin/env python3
"""A stand-in for the two web services of the runner's daily reward, on this machine only:
"/" answers as the connectivity check does, "/api/json/est/now" as the world-clock service
does, on the date given (default: today).

    tools/time_service.py --date 2026-12-17 --port 8765

then point a run at it with
    --set DailyReward.url=http://127.0.0.1:8765/
    --set DailyReward.urlDate=http://127.0.0.1:8765/api/json/est/now"""
import argparse
import datetime
import http.server
import json


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--date", default=datetime.date.today().isoformat(), help="YYYY-MM-DD")
    parser.add_argument("--port", type=int, default=8765)
    args = parser.parse_args()
    answer = json.dumps({"currentDateTime": f"{args.date}T09:30-05:00", "utcOffset": "-05:00:00"},
                        separators=(",", ":")).encode()  # the daily reward looks for currentDateTime":"

    class Service(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            body = answer if self.path == "/api/json/est/now" else b"online"
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            # The web page, served from another port of this machine, may read it too.
            self.send_header("Access-Control-Allow-Origin", "*")
            self.end_headers()
            self.wfile.write(body)

    server = http.server.HTTPServer(("127.0.0.1", args.port), Service)
    print(f"time service on http://127.0.0.1:{args.port}/ with the date {args.date}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
